<?xml version="1.0" encoding="UTF-8"?>
<!--
  Packages, classifiers, features, relationships, comments, constraints and stereotypes of a UML 2
  model, written as their UML 1.4 counterparts. Part of UML2-to-XMI12.xsl.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:UML="org.omg.xmi.namespace.UML"
                xmlns:xmi="http://www.omg.org/XMI" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
                exclude-result-prefixes="xmi xsi">

  <!-- UML 2 classifier type to the UML 1.4 element that stands for it. -->
  <xsl:variable name="classifierTypes"
    select="concat('|Class=Class|Component=Component|Interface=Interface|DataType=DataType|PrimitiveType=DataType',
            '|Enumeration=Enumeration|Actor=Actor|UseCase=UseCase|Signal=Signal|Node=Node|Device=Node',
            '|ExecutionEnvironment=Node|Artifact=Artifact|InstanceSpecification=Object|AssociationClass=AssociationClass',
            '|Collaboration=Collaboration|InformationItem=Class|Stereotype=Class|')"/>
  <!-- UML 2 relationship type to the UML 1.4 element and, for realizations, its stereotype. -->
  <xsl:variable name="dependencyTypes"
    select="'|Dependency=Dependency|Usage=Usage|Abstraction=Abstraction|Realization=Abstraction|InterfaceRealization=Abstraction|ComponentRealization=Abstraction|Substitution=Dependency|Manifestation=Dependency|Deployment=Dependency|'"/>

  <!-- What a package or classifier owns, in document order. -->
  <xsl:template name="owned-members">
    <xsl:apply-templates mode="element"
      select="packagedElement | ownedMember | nestedPackage | ownedType | nestedClassifier | ownedBehavior | ownedUseCase | ownedComment | nestedNode"/>
    <!-- relationships the classifiers own sit beside them, as in UML 1 -->
    <xsl:apply-templates mode="element"
      select="(packagedElement | ownedMember | ownedType | nestedClassifier | ownedUseCase)
              /*[self::generalization or self::interfaceRealization or self::substitution or self::include or self::extend]"/>
  </xsl:template>

  <xsl:template name="package-body">
    <xsl:call-template name="element-basics"/>
    <xsl:call-template name="constraints"/>
    <!-- one tool keeps its diagrams in the package they belong to, in the form of its XMI 1.2 files -->
    <xsl:for-each select="*[local-name()='Extension'][@extender='umbrello']">
      <XMI.extension xmi.extender="umbrello"><xsl:copy-of select="*"/></XMI.extension>
    </xsl:for-each>
    <UML:Namespace.ownedElement>
      <xsl:call-template name="owned-members"/>
    </UML:Namespace.ownedElement>
  </xsl:template>

  <!-- Name, visibility, abstractness and stereotypes: what every element carries. -->
  <xsl:template name="element-basics">
    <xsl:copy-of select="@name | @visibility | @isAbstract"/>
    <xsl:variable name="applied" select="key('applied', @xmi:id)"/>
    <xsl:if test="$applied">
      <UML:ModelElement.stereotype>
        <xsl:for-each select="$applied">
          <UML:Stereotype name="{local-name()}"/>
        </xsl:for-each>
      </UML:ModelElement.stereotype>
    </xsl:if>
  </xsl:template>

  <!-- ============================================================ dispatch -->

  <xsl:template match="*" mode="element">
    <xsl:variable name="type"><xsl:call-template name="uml-type"/></xsl:variable>
    <xsl:variable name="id" select="string(@xmi:id)"/>
    <xsl:variable name="classifier" select="substring-before(substring-after($classifierTypes, concat('|', $type, '=')), '|')"/>
    <xsl:variable name="dependency" select="substring-before(substring-after($dependencyTypes, concat('|', $type, '=')), '|')"/>
    <xsl:choose>
      <!-- a reference to an element of another file, or a stereotype application -->
      <xsl:when test="@href or @*[starts-with(local-name(), 'base_')]"/>
      <xsl:when test="$type = 'Model' or $type = 'Package' or $type = 'Profile'">
        <UML:Package>
          <xsl:attribute name="xmi.id"><xsl:call-template name="own-id"/></xsl:attribute>
          <xsl:call-template name="package-body"/>
        </UML:Package>
      </xsl:when>
      <xsl:when test="$id = ''"/>
      <!-- the commonest element of many models, before the tests it never passes -->
      <xsl:when test="$type = 'Comment'">
        <xsl:call-template name="comment"/>
      </xsl:when>
      <xsl:when test="$classifier != ''">
        <xsl:call-template name="classifier">
          <xsl:with-param name="element" select="$classifier"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$type = 'Association' or $type = 'CommunicationPath'">
        <xsl:call-template name="association"/>
      </xsl:when>
      <xsl:when test="$type = 'Generalization'">
        <xsl:variable name="parent">
          <xsl:call-template name="first-known-ref">
            <xsl:with-param name="refs" select="@general | general/@xmi:idref"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$parent != ''">
          <UML:Generalization xmi.id="{$id}" child="{../@xmi:id}" parent="{$parent}"/>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$dependency != ''">
        <xsl:call-template name="dependency">
          <xsl:with-param name="element" select="$dependency"/>
          <xsl:with-param name="realize" select="$dependency = 'Abstraction' and $type != 'Abstraction'"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="$type = 'Include'">
        <xsl:variable name="addition">
          <xsl:call-template name="first-known-ref">
            <xsl:with-param name="refs" select="@addition | addition/@xmi:idref"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$addition != ''">
          <UML:Include xmi.id="{$id}" base="{../@xmi:id}" addition="{$addition}">
            <xsl:call-template name="element-basics"/>
          </UML:Include>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$type = 'Extend'">
        <xsl:variable name="base">
          <xsl:call-template name="first-known-ref">
            <xsl:with-param name="refs" select="@extendedCase | extendedCase/@xmi:idref"/>
          </xsl:call-template>
        </xsl:variable>
        <xsl:if test="$base != ''">
          <UML:Extend xmi.id="{$id}" extension="{../@xmi:id}" base="{$base}">
            <xsl:call-template name="element-basics"/>
          </UML:Extend>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$type = 'TimeObservation' or $type = 'DurationObservation'">
        <xsl:call-template name="observation"/>
      </xsl:when>
      <xsl:when test="$type = 'StateMachine' or $type = 'ProtocolStateMachine'">
        <xsl:call-template name="state-machine"/>
      </xsl:when>
      <xsl:when test="$type = 'Activity'">
        <xsl:call-template name="activity"/>
      </xsl:when>
      <xsl:when test="$type = 'Interaction'">
        <xsl:call-template name="interaction"/>
      </xsl:when>
      <!-- states, transitions, activity nodes and edges some tools keep in packages -->
      <xsl:when test="$type = 'State' or $type = 'FinalState' or $type = 'Pseudostate'">
        <xsl:apply-templates select="." mode="vertex"/>
      </xsl:when>
      <xsl:when test="$type = 'Transition'">
        <xsl:call-template name="transition"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="activity-member">
          <xsl:with-param name="type" select="$type"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- ============================================================ classifiers -->

  <xsl:template name="classifier">
    <xsl:param name="element"/>
    <xsl:element name="UML:{$element}" namespace="org.omg.xmi.namespace.UML">
      <xsl:attribute name="xmi.id"><xsl:value-of select="@xmi:id"/></xsl:attribute>
      <xsl:call-template name="element-basics"/>
      <xsl:call-template name="constraints"/>
      <xsl:variable name="attributes" select="ownedAttribute[not(@association)]
                                              [not((@xmi:type | @xsi:type)) or substring-after((@xmi:type | @xsi:type), ':') = 'Property']"/>
      <xsl:variable name="operations" select="ownedOperation | ownedReception"/>
      <xsl:if test="$attributes or $operations">
        <UML:Classifier.feature>
          <xsl:for-each select="$attributes"><xsl:call-template name="attribute"/></xsl:for-each>
          <xsl:for-each select="$operations"><xsl:call-template name="operation"/></xsl:for-each>
        </UML:Classifier.feature>
      </xsl:if>
      <xsl:if test="ownedLiteral">
        <UML:Enumeration.literal>
          <xsl:for-each select="ownedLiteral">
            <UML:EnumerationLiteral xmi.id="{@xmi:id}" name="{@name}"/>
          </xsl:for-each>
        </UML:Enumeration.literal>
      </xsl:if>
      <xsl:if test="extensionPoint">
        <UML:UseCase.extensionPoint>
          <xsl:for-each select="extensionPoint">
            <UML:ExtensionPoint xmi.id="{@xmi:id}" name="{@name}"/>
          </xsl:for-each>
        </UML:UseCase.extensionPoint>
      </xsl:if>
      <xsl:if test="$element = 'AssociationClass'">
        <xsl:call-template name="association-connection"/>
      </xsl:if>
      <UML:Namespace.ownedElement>
        <xsl:call-template name="owned-members"/>
        <xsl:apply-templates mode="element" select="(include | extend)
                                                    [not(../parent::*[local-name()='packagedElement' or local-name()='ownedMember'
                                                      or local-name()='ownedType' or local-name()='nestedClassifier' or local-name()='ownedUseCase'])]"/>
      </UML:Namespace.ownedElement>
    </xsl:element>
  </xsl:template>

  <!-- The text of a type reference: the id of a type of this file, or the name of one outside it. -->
  <xsl:template name="type-ref">
    <xsl:variable name="ref" select="string((@type | type/@xmi:idref)[1])"/>
    <xsl:choose>
      <xsl:when test="$ref != '' and id($ref)"><xsl:value-of select="$ref"/></xsl:when>
      <!-- types of the tool's own language libraries, named by id -->
      <xsl:when test="starts-with($ref, 'EAJava_') or starts-with($ref, 'EAnone_') or starts-with($ref, 'EAC++_')">
        <xsl:value-of select="substring-after($ref, '_')"/>
      </xsl:when>
      <xsl:when test="$ref != ''"><xsl:value-of select="$ref"/></xsl:when>
      <xsl:when test="type/@href">
        <xsl:call-template name="href-name"><xsl:with-param name="href" select="type/@href"/></xsl:call-template>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- "lower..upper" from lowerValue and upperValue; "" when neither is given. -->
  <xsl:template name="multiplicity-text">
    <xsl:variable name="lowerBound" select="lowerValue"/>
    <xsl:variable name="upperBound" select="upperValue"/>
    <xsl:if test="$lowerBound or $upperBound">
      <xsl:variable name="lower">
        <xsl:choose>
          <xsl:when test="not($lowerBound)">1</xsl:when>
          <xsl:when test="normalize-space($lowerBound/@value) = ''">0</xsl:when>
          <xsl:otherwise><xsl:value-of select="normalize-space($lowerBound/@value)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:variable name="upperRaw" select="normalize-space($upperBound/@value)"/>
      <xsl:variable name="upper">
        <xsl:choose>
          <xsl:when test="not($upperBound)">1</xsl:when>
          <xsl:when test="$upperRaw = '-1' or $upperRaw = '*'">*</xsl:when>
          <xsl:when test="$upperRaw = ''">0</xsl:when>
          <xsl:otherwise><xsl:value-of select="$upperRaw"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:choose>
        <xsl:when test="$lower = $upper"><xsl:value-of select="$lower"/></xsl:when>
        <xsl:when test="$lower = '0' and $upper = '*'">*</xsl:when>
        <xsl:otherwise><xsl:value-of select="concat($lower, '..', $upper)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <xsl:template name="attribute">
    <xsl:variable name="multiplicity"><xsl:call-template name="multiplicity-text"/></xsl:variable>
    <xsl:variable name="default">
      <xsl:if test="defaultValue">
        <xsl:call-template name="expression-text"><xsl:with-param name="expression" select="defaultValue"/></xsl:call-template>
      </xsl:if>
    </xsl:variable>
    <UML:Attribute xmi.id="{@xmi:id}">
      <xsl:copy-of select="@name | @visibility"/>
      <xsl:attribute name="type"><xsl:call-template name="type-ref"/></xsl:attribute>
      <xsl:if test="$multiplicity != ''"><xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicity"/></xsl:attribute></xsl:if>
      <xsl:if test="$default != ''"><xsl:attribute name="initialValue"><xsl:value-of select="$default"/></xsl:attribute></xsl:if>
      <xsl:if test="@isStatic = 'true'"><xsl:attribute name="ownerScope">classifier</xsl:attribute></xsl:if>
    </UML:Attribute>
  </xsl:template>

  <xsl:template name="operation">
    <UML:Operation xmi.id="{@xmi:id}">
      <xsl:copy-of select="@name | @visibility | @isAbstract"/>
      <xsl:if test="@isStatic = 'true'"><xsl:attribute name="ownerScope">classifier</xsl:attribute></xsl:if>
      <xsl:if test="ownedParameter">
        <UML:BehavioralFeature.parameter>
          <xsl:for-each select="ownedParameter">
            <UML:Parameter xmi.id="{@xmi:id}" name="{@name}">
              <xsl:attribute name="kind">
                <xsl:choose>
                  <xsl:when test="@direction"><xsl:value-of select="@direction"/></xsl:when>
                  <xsl:otherwise>in</xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
              <xsl:attribute name="type"><xsl:call-template name="type-ref"/></xsl:attribute>
            </UML:Parameter>
          </xsl:for-each>
        </UML:BehavioralFeature.parameter>
      </xsl:if>
    </UML:Operation>
  </xsl:template>

  <!-- Constraints the element owns, with their constraint text as the body. -->
  <xsl:template name="constraints">
    <xsl:if test="ownedRule">
      <UML:ModelElement.constraint>
        <xsl:for-each select="ownedRule">
          <xsl:variable name="body"><xsl:call-template name="expression-text"><xsl:with-param name="expression" select="specification"/></xsl:call-template></xsl:variable>
          <UML:Constraint xmi.id="{@xmi:id}" name="{@name}" body="{$body}"/>
        </xsl:for-each>
      </UML:ModelElement.constraint>
    </xsl:if>
  </xsl:template>

  <xsl:template name="comment">
    <UML:Comment xmi.id="{@xmi:id}">
      <xsl:attribute name="body">
        <xsl:choose>
          <xsl:when test="body"><xsl:value-of select="body"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="@body"/></xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:call-template name="element-basics"/>
      <UML:Comment.annotatedElement>
        <xsl:apply-templates select="@annotatedElement | annotatedElement/@xmi:idref" mode="id-refs"/>
      </UML:Comment.annotatedElement>
    </UML:Comment>
  </xsl:template>

  <!--
    A time or duration observation of a sequence diagram is a note, "Time observation t=now at
    register", on the lifelines where the occurrences it observes happen, naming their messages.
  -->
  <xsl:template name="observation">
    <xsl:variable name="events" select="id(@event)"/>
    <xsl:variable name="messages" select="id($events/@message)"/>
    <UML:Comment xmi.id="{@xmi:id}">
      <xsl:attribute name="body">
        <xsl:choose>
          <xsl:when test="substring-after((@xmi:type | @xsi:type), ':') = 'TimeObservation'">Time observation </xsl:when>
          <xsl:otherwise>Duration observation </xsl:otherwise>
        </xsl:choose>
        <xsl:value-of select="normalize-space(@name)"/>
        <xsl:for-each select="$messages">
          <xsl:value-of select="concat(substring(' at ', 1, 4 * (position() = 1)), substring(' and ', 1, 5 * (position() &gt; 1)), normalize-space(@name))"/>
        </xsl:for-each>
      </xsl:attribute>
      <UML:Comment.annotatedElement>
        <xsl:variable name="lifelines"><xsl:for-each select="$events/@covered"><xsl:value-of select="concat(., ' ')"/></xsl:for-each></xsl:variable>
        <xsl:call-template name="id-refs"><xsl:with-param name="ids" select="$lifelines"/></xsl:call-template>
      </UML:Comment.annotatedElement>
    </UML:Comment>
  </xsl:template>

  <!-- ============================================================ relationships -->

  <xsl:template name="dependency">
    <xsl:param name="element"/>
    <xsl:param name="realize"/>
    <xsl:variable name="owned" select="local-name() = 'interfaceRealization' or local-name() = 'substitution'"/>
    <xsl:variable name="clients">
      <xsl:apply-templates select="@client | client/@xmi:idref" mode="ids"/>
      <xsl:if test="$owned and not(@client or client)">
        <xsl:value-of select="concat(../@xmi:id, ' ')"/>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="suppliers">
      <xsl:apply-templates select="@supplier | supplier/@xmi:idref" mode="ids"/>
      <xsl:if test="not(@supplier or supplier)">
        <xsl:apply-templates select="@contract | contract/@xmi:idref" mode="ids"/>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="client"><xsl:call-template name="first-known-id"><xsl:with-param name="ids" select="$clients"/></xsl:call-template></xsl:variable>
    <xsl:variable name="supplier"><xsl:call-template name="first-known-id"><xsl:with-param name="ids" select="$suppliers"/></xsl:call-template></xsl:variable>
    <xsl:if test="$client != '' and $supplier != ''">
      <xsl:element name="UML:{$element}" namespace="org.omg.xmi.namespace.UML">
        <xsl:attribute name="xmi.id"><xsl:value-of select="@xmi:id"/></xsl:attribute>
        <xsl:copy-of select="@name"/>
        <xsl:choose>
          <xsl:when test="$realize">
            <UML:ModelElement.stereotype>
              <UML:Stereotype name="realize"/>
              <xsl:for-each select="key('applied', @xmi:id)">
                <UML:Stereotype name="{local-name()}"/>
              </xsl:for-each>
            </UML:ModelElement.stereotype>
          </xsl:when>
          <xsl:otherwise><xsl:call-template name="element-basics"/></xsl:otherwise>
        </xsl:choose>
        <UML:Dependency.client>
          <xsl:call-template name="id-refs"><xsl:with-param name="ids" select="$clients"/></xsl:call-template>
        </UML:Dependency.client>
        <UML:Dependency.supplier>
          <xsl:call-template name="id-refs"><xsl:with-param name="ids" select="$suppliers"/></xsl:call-template>
        </UML:Dependency.supplier>
      </xsl:element>
    </xsl:if>
  </xsl:template>

  <!-- Ends of the context association, in memberEnd order (owned ends when memberEnd is missing). -->
  <xsl:template name="association-ends">
    <xsl:variable name="members">
      <xsl:apply-templates select="@memberEnd | memberEnd/@xmi:idref" mode="ids"/>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="normalize-space($members) != ''">
        <xsl:call-template name="ends-by-id">
          <xsl:with-param name="ids" select="normalize-space($members)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="concat(ownedEnd[1]/@xmi:id, ' ',
                                     ownedEnd[2]/@xmi:id, ' ')"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The ids of $ids naming ends of this file whose type is an element of this file. -->
  <xsl:template name="ends-by-id">
    <xsl:param name="ids"/>
    <xsl:if test="$ids != ''">
      <xsl:variable name="first" select="substring-before(concat($ids, ' '), ' ')"/>
      <xsl:variable name="end" select="id($first)"/>
      <xsl:variable name="participant">
        <xsl:call-template name="shown-id">
          <xsl:with-param name="id" select="string(($end/@type | $end/type/@xmi:idref)[1])"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="$end and $participant != ''">
        <xsl:value-of select="concat($first, ' ')"/>
      </xsl:if>
      <xsl:call-template name="ends-by-id">
        <xsl:with-param name="ids" select="substring-after($ids, ' ')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="association">
    <xsl:variable name="ends"><xsl:call-template name="association-ends"/></xsl:variable>
    <!-- an association with an end outside this file cannot be shown -->
    <xsl:if test="substring-after(normalize-space($ends), ' ') != ''">
      <UML:Association xmi.id="{@xmi:id}">
        <xsl:call-template name="element-basics"/>
        <xsl:call-template name="association-connection">
          <xsl:with-param name="ends" select="$ends"/>
        </xsl:call-template>
      </UML:Association>
    </xsl:if>
  </xsl:template>

  <!--
    The UML 1 ends. UML 2 puts the aggregation on the property held by the whole, which is typed by
    the part; UML 1 puts it on the end attached to the whole, so in a binary association each end
    takes the other property's aggregation.
  -->
  <xsl:template name="association-connection">
    <xsl:param name="ends"><xsl:call-template name="association-ends"/></xsl:param>
    <xsl:variable name="association" select="."/>
    <xsl:variable name="first" select="substring-before($ends, ' ')"/>
    <xsl:variable name="second" select="substring-before(substring-after($ends, ' '), ' ')"/>
    <xsl:variable name="binary" select="$second != '' and substring-after(substring-after($ends, ' '), ' ') = ''"/>
    <UML:Association.connection>
      <xsl:call-template name="association-end">
        <xsl:with-param name="ids" select="$ends"/>
        <xsl:with-param name="association" select="$association"/>
        <xsl:with-param name="opposite" select="id($second)[$binary]"/>
        <xsl:with-param name="second" select="id($first)[$binary]"/>
      </xsl:call-template>
    </UML:Association.connection>
  </xsl:template>

  <xsl:template name="association-end">
    <xsl:param name="ids"/>
    <xsl:param name="association"/>
    <xsl:param name="opposite"/>
    <xsl:param name="second"/>
    <xsl:if test="normalize-space($ids) != ''">
      <xsl:variable name="endId" select="substring-before($ids, ' ')"/>
      <xsl:for-each select="id($endId)[1]">
        <xsl:variable name="multiplicity"><xsl:call-template name="multiplicity-text"/></xsl:variable>
        <xsl:variable name="aggregation" select="string($opposite/@aggregation)"/>
        <xsl:variable name="participant">
          <xsl:call-template name="shown-id">
            <xsl:with-param name="id" select="string((@type | type/@xmi:idref)[1])"/>
          </xsl:call-template>
        </xsl:variable>
        <UML:AssociationEnd xmi.id="{$endId}" type="{$participant}">
          <xsl:copy-of select="@name"/>
          <xsl:if test="$multiplicity != ''"><xsl:attribute name="multiplicity"><xsl:value-of select="$multiplicity"/></xsl:attribute></xsl:if>
          <xsl:attribute name="aggregation">
            <xsl:choose>
              <xsl:when test="$aggregation = 'shared'">aggregate</xsl:when>
              <xsl:when test="$aggregation = 'composite'">composite</xsl:when>
              <xsl:otherwise>none</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:attribute name="isNavigable">
            <xsl:value-of select="local-name() != 'ownedEnd'
                                  or contains(concat(' ', normalize-space($association/@navigableOwnedEnd), ' '), concat(' ', $endId, ' '))
                                  or $association/navigableOwnedEnd/@xmi:idref = $endId"/>
          </xsl:attribute>
        </UML:AssociationEnd>
      </xsl:for-each>
      <xsl:call-template name="association-end">
        <xsl:with-param name="ids" select="substring-after($ids, ' ')"/>
        <xsl:with-param name="association" select="$association"/>
        <xsl:with-param name="opposite" select="$second"/>
        <xsl:with-param name="second" select="/.."/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
